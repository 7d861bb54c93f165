import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import Aplicativo from './Aplicativo.jsx';
import { carregar_faces } from './faces_iniciais.js';
import './estilo.css';

carregar_faces().then(() => {
  createRoot(document.getElementById('root')).render(
    <StrictMode>
      <Aplicativo />
    </StrictMode>,
  );
});
